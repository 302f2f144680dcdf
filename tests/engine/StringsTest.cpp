// The one Trim of the engine and the game: blanks at either end go, those inside stay.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Strings.h"

namespace {

TEST(Trim, DropsBlanksAtEitherEndOnly) {
    struct Case {
        std::string_view text, trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\f\v", ""},
        {"mail@example.com", "mail@example.com"},
        {"  https://a.example/ \n", "https://a.example/"},
        {"\tone two\r\n", "one two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Engine::Trim(c.text), c.trimmed);
    }
}

}  // namespace
