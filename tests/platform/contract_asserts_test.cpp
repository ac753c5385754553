// Misuses of the engine's contracts stop a debug build with a message that says the fix; a release
// build keeps its quiet fallback where it has one. (A handle used after its target is gone: object_test.)

#include <gtest/gtest.h>

#include <functional>

#include "platform/draw/sprite_renderer.h"
#include "platform/scene.h"
#include "scene_fixture.h"

namespace platform {
namespace {

// start_routine is called from inside the behaviour, so Go opens it to the tests; steps tells
// whether the routine's body ran at all.
class Starter final : public Behaviour {
  public:
    int steps = 0;
    void Go() { start_routine(Count()); }

  private:
    // The co_return is what makes this a coroutine. It waits for nothing, so one run of the body
    // adds one to steps and ends.
    Routine Count() {
        ++steps;
        co_return;
    }
};

class Loose final : public Behaviour {};

#ifndef NDEBUG
struct Misuse {
    const char* what;
    std::function<void()> act;
    const char* says;
};

// The threadsafe style runs the test binary again for each death check, so the outcome does not
// hang on threads the parent had. The text in says is a regular expression matched against what
// the dying process wrote to stderr, hence the escaped parentheses in one of them.
TEST(ContractAssertsDeathTest, EachMisuseStopsWithItsFix) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Misuse misuses[] = {
        {"a component asked of an object that lacks it",
         [] {
             Scene scene;
             (void)scene.create("o").require<SpriteRenderer>();
         },
         "add it in the template or ask the object that has it"},
        {"a handle to a component on no object",
         [] {
             Loose loose;
             (void)handle_of(loose);
         },
         "create it with Object::add<T>\\(\\) first"},
        {"a routine started on a removed behaviour",
         [] {
             Scene scene;
             Starter& s = scene.create("o").add<Starter>();
             scene.remove(s.object());
             s.Go();
         },
         "start_routine on a removed behaviour: check its handle"},
    };
    for (const Misuse& m : misuses) {
        SCOPED_TRACE(m.what);
        EXPECT_DEATH(m.act(), m.says);
    }
}
#endif

TEST(ContractAsserts, RequireGivesTheComponentThatIsThere) {
    Scene scene;
    Object& o = scene.create("o");
    SpriteRenderer& renderer = o.add<SpriteRenderer>();
    EXPECT_EQ(&o.require<SpriteRenderer>(), &renderer);
}

#ifdef NDEBUG
// The same calls as the last misuse above, in the build where they do not stop the program: the
// routine's body must not have run.
TEST(ContractAsserts, AReleaseBuildStartsNoRoutineOnARemovedBehaviour) {
    Scene scene;
    Starter& s = scene.create("o").add<Starter>();
    scene.remove(s.object());
    s.Go();
    EXPECT_EQ(s.steps, 0);
}
#endif

}  // namespace
}  // namespace platform
