#include "game/presentation/booster_show_time.h"

#include "platform/object.h"

BoosterShowTime::BoosterShowTime() {
    expose("Hide", &BoosterShowTime::Hide);
}

void BoosterShowTime::on_activated() {
    // A banner hidden and shown again before an earlier Hide came due would go early: the latest showing
    // counts.
    cancel_invoke("Hide");
    invoke("Hide", showTime);
}

void BoosterShowTime::Hide() {
    object().set_active(false);
}
