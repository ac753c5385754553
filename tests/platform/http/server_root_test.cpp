// The server's address as --server and BLOCKFALL_SERVER give it: a scheme and a host, nothing after.

#include <gtest/gtest.h>

#include "platform/http/http_transport.h"

namespace {

TEST(ServerRoot, TakesASchemeAndAHostAndNothingMore) {
    struct Case {
        const char* url;
        const char* root;  // null: refused
    };
    // The first two rows share a root because a lone slash after the host is dropped. A missing or
    // other scheme, an empty host, a path, a query, a user name, a space or a line break gets the
    // address refused.
    const Case cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"https://boards.example", "https://boards.example"},
        {"127.0.0.1:8080", nullptr},
        {"ftp://host", nullptr},
        {"http://", nullptr},
        {"http:///", nullptr},
        {"http://host/api", nullptr},
        {"http://host?x=1", nullptr},
        {"http://user@host", nullptr},
        {"http://ho st", nullptr},
        {"http://host\n", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto root = platform::http::server_root(c.url, error);
        // A refusal must also fill in the error text; for an accepted address the text is not
        // checked.
        if (c.root) {
            EXPECT_EQ(root, c.root) << c.url;
        } else {
            EXPECT_FALSE(root) << c.url;
            EXPECT_FALSE(error.empty()) << c.url;
        }
    }
}

}  // namespace
