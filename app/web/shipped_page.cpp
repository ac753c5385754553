// The page players get: no test hook, and the debug log goes nowhere, since a console line costs the
// browser time on every strike.
#include "page.h"

void prepare_page() {
}
