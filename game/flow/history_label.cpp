/*
 * Writes the chosen difficulty's stored scores into a label as a short two-line list, and shows
 * the plate behind them only when there is something to list.
 */
#include "game/flow/history_label.h"

#include <string>
#include <vector>

#include "game/flow/run_record.h"
#include "game/persistence/save_system.h"
#include "platform/ui/ui_text.h"

namespace {

std::string HistoryText(const std::vector<int>& scores) {
    if (scores.empty()) return {};
    std::string text = "LAST RUNS ";
    // With seven scores, five go on the first line and two on the second; the break replaces the
    // spaces between the fifth and sixth.
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Five a line: ten scores fit the menu's width on any phone.
        if (i == 5)
            text += "\n";
        else if (i > 0)
            text += "  ";
        text += std::to_string(scores[i]);
    }
    return text;
}

}  // namespace

void HistoryLabel::on_activated() {
    Refresh();
}

void HistoryLabel::Refresh() {
    Save_system* save = Save_system::instance.get();
    platform::UiText* label = txt_History.get();
    if (!save || !label) return;
    label->text = HistoryText(run_record::LoadHistory(*save, save->LoadDifficulty()));
    // An empty history gives an empty text, which is what hides the plate.
    if (platform::Object* behind = plate.get()) behind->set_active(!label->text.empty());
}
