#pragma once
// The page's game (the scene shown now: the game's, or a replay watched), as its entry point makes it, and
// what each variant of the page adds before it: the page players get adds nothing; the test page its hook and
// the console log.

#include <memory>

#include "game/persistence/save_system.h"
#include "platform/replay/replay_shelf.h"
#include "platform/scene.h"
#include "platform/web/local_storage_prefs.h"
#include "platform/web/web_app.h"

struct PageGame {
    platform::web::LocalStoragePrefStore prefs{Save_system::keyTypes()};
    platform::web::LocalStorage storage;
    // Each level's best run, beside the store's key.
    platform::replay::ReplayShelf shelf{storage, platform::web::LocalStoragePrefStore::kDefaultKey};
    std::unique_ptr<platform::Scene> scene;
    platform::web::WebApp* app = nullptr;
};

// The page's one game, made at its first use; it lives as long as the page.
PageGame& page_game();

// Called first of all, before the store is read (which may log): the variant's own set-up.
void prepare_page();
