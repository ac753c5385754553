#pragma once
// The page's game, as its entry point makes it, and what each variant of the page adds before it: the
// page players get adds nothing; the test page its hook and the console log.

#include <memory>

#include "game/persistence/save_system.h"
#include "platform/scene.h"
#include "platform/web/local_storage_prefs.h"
#include "platform/web/web_app.h"

struct PageGame {
    platform::web::LocalStoragePrefStore prefs{Save_system::keyTypes()};
    std::unique_ptr<platform::Scene> scene;
    platform::web::WebApp* app = nullptr;
    std::shared_ptr<void> recorder;  // every run, for the world boards
};

// The page's one game, made at its first use; it lives as long as the page.
PageGame& page_game();

// Called first of all, before the store is read (which may log): the variant's own set-up.
void prepare_page();
