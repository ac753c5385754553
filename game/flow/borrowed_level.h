#pragma once
// A run on a level the player did not choose, the daily column's or a challenge's: the level is lent as
// the run starts and the player's own put back as the run ends or is left, so that "Play again" and the
// menu are on theirs again.
//
//     if (!manager || !level.Lend(kLevel)) return;   // then seed the column and PlayGame()
//     ... each frame: if (level.Ended() != BorrowedLevel::End::running) { ...; level.GiveBack(); }

class BorrowedLevel {
  public:
    enum class End { running, result, menu };

    // False, with nothing changed, without a store or while a level is lent already.
    bool Lend(int level);
    // The player's own level back; nothing while none is lent.
    void GiveBack();
    bool Lent() const { return lent_; }
    // How the run on the lent level stands this frame: its result open, back on the menu without one,
    // or still going (also while none is lent).
    End Ended() const;

  private:
    bool lent_ = false;
    int playerLevel_ = 0;
};
