// The paper the pages are drawn on and the spooler is asked for: ORVEX_PAPER, the system's
// setting, Letter.

#include "platform/printer/paper.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/folder_fixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

TEST(Paper, ChosenFromOurSettingThenTheSystemsThenLetter) {
    testing::ScratchDirectory dir;
    // The file called missing is not created, so paths to it stand for a setting that names
    // nothing.
    const fs::path system_a4 = dir.root() / "papersize", conf_letter = dir.root() / "paperconf",
                   commented = dir.root() / "commented", missing = dir.root() / "missing";
    std::ofstream(system_a4) << "a4\n";
    std::ofstream(conf_letter) << "letter\n";
    std::ofstream(commented) << "# the system's paper\n\n   A4  \n";
    // A null pointer is a variable that is not set, which differs from an empty one. papersize
    // holds a paper's name, but paperconf holds the path of a file with the name in it.
    struct Case {
        const char* what;
        const char* orvex_paper;
        const char* papersize;
        const char* paperconf;
        fs::path system_file;
        Paper paper;
    } cases[] = {
        {"nothing set anywhere", nullptr, nullptr, nullptr, missing, Paper::Letter},
        {"the system file", nullptr, nullptr, nullptr, system_a4, Paper::A4},
        {"comments and blanks passed over", nullptr, nullptr, nullptr, commented, Paper::A4},
        {"PAPERCONF before the system file", nullptr, nullptr, conf_letter.c_str(), system_a4, Paper::Letter},
        {"PAPERCONF naming no file", nullptr, nullptr, missing.c_str(), system_a4, Paper::Letter},
        {"PAPERSIZE before both", nullptr, "A4", conf_letter.c_str(), missing, Paper::A4},
        {"an empty PAPERSIZE is unset", nullptr, "", nullptr, system_a4, Paper::A4},
        {"ORVEX_PAPER before all", "letter", "a4", nullptr, system_a4, Paper::Letter},
        {"ORVEX_PAPER in any case", "A4", nullptr, nullptr, missing, Paper::A4},
        {"a system paper we do not draw", nullptr, "legal", nullptr, system_a4, Paper::Letter},
    };
    for (const Case& c : cases) {
        // The first setting present decides, even when it is of no use: PAPERCONF naming no file,
        // or PAPERSIZE "legal", gives Letter and does not fall through to the A4 of the system
        // file.
        auto paper = choose_paper({c.orvex_paper, c.papersize, c.paperconf, c.system_file});
        ASSERT_TRUE(paper) << c.what;
        EXPECT_EQ(*paper, c.paper) << c.what;
    }
    // Only our own setting is refused, by its name.
    auto refused = choose_paper({"legal", "a4", nullptr, system_a4});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "ORVEX_PAPER=\"legal\" is not letter or a4");
}

}  // namespace
}  // namespace orvex
