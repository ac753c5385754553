/*
 * Fills one catalogue row from its entry and passes the entry on to PracticeRun when the row's
 * control is used. setItem must come before Practice, which does nothing while the row has no
 * entry.
 */
#include "game/blocks/block_display.h"

#include <vector>

#include "game/flow/practice_run.h"
#include "game/live_object.h"
#include "platform/physics/box_collider.h"
#include "platform/scene.h"
#include "platform/ui/ui_text.h"

void BlockDisplay::setItem(std::shared_ptr<const BlockList> item) {
    Block = std::move(item);
    if (!Block) return;
    if (!Block->control.empty()) object().set_name(Block->control);
    if (platform::UiText* label = blockname.get()) label->text = Block->name;
    if (platform::UiText* label = Discription.get()) label->text = Block->discription;
    platform::Object* parent = BlockParent.get();
    // The texts are already set by now, so an entry without a template still shows its name and
    // description.
    if (!Block->BlockPrefab || !parent) return;
    platform::Object& copy = scene().instantiate(Block->BlockPrefab, *parent);
    // A specimen is never struck: its colliders would stand in the world where the character could land.
    std::vector<platform::BoxCollider*> colliders;
    copy.get_all_in_children(colliders);
    for (platform::BoxCollider* collider : colliders) collider->set_enabled(false);
    // Kept as a handle, so specimen() can tell whether the copy still exists.
    Specimen = copy.handle();
}

void BlockDisplay::Practice() {
    if (PracticeRun* practice = PracticeRun::instance.get(); practice && Block) practice->Start(*Block);
}

platform::Object* BlockDisplay::specimen() const {
    return liveObject(Specimen);
}
