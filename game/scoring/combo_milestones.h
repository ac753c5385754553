#pragma once
// The combos a run celebrates more each time: 10, 25, 50 and 99 (the cap).

// 1 to 4 for those combos, in order; 0 for any other.
constexpr int comboMilestone(int combo) {
    switch (combo) {
        case 10:
            return 1;
        case 25:
            return 2;
        case 50:
            return 3;
        case 99:
            return 4;
        default:
            return 0;
    }
}
