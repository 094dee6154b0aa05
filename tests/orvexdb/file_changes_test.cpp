// Changes to a data directory all together or not at all, a file written as it is made
// (an import's data file) included.

#include <gtest/gtest.h>

#include "orvexdb/file_changes.h"
#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

TEST(FileChanges, AWrittenFileThatFailsLeavesTheDirectoryAsItWas) {
    OrvexdbRig rig;
    rig.one_folder();
    auto before = rig.snapshot();
    auto dir = orvexdb::DataDirectory::open(rig.dir.data());
    ASSERT_TRUE(dir) << dir.error();
    orvexdb::FileChanges changes;
    changes.put("CT2", "replaced");
    changes.put_written("NEW.F", [](const orvexdb::FileChanges::Sink& out) -> orvexdb::Outcome<> {
        TRY(out(std::string(300000, 'x')));  // a first block already written
        return fail(std::string("the rows went wrong"));
    });
    auto committed = changes.commit(*dir);
    ASSERT_FALSE(committed);
    EXPECT_EQ(committed.error(), "the rows went wrong");
    EXPECT_EQ(rig.snapshot(), before);  // CT2 as it was, no NEW.F, no temporary file

    orvexdb::FileChanges again;
    again.put_written("NEW.F", [](const orvexdb::FileChanges::Sink& out) -> orvexdb::Outcome<> {
        TRY(out("first "));
        return out("second");
    });
    ASSERT_TRUE(again.commit(*dir));
    EXPECT_EQ(read_host_file(rig.dir.data() / "NEW.F"), "first second");
}

}  // namespace
}  // namespace orvex::testing
