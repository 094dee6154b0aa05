#pragma once
// A data directory on disk with the platform's file system and record files over it.

#include <gtest/gtest.h>

#include "platform/files/dos_filesystem.h"
#include "platform/files/recordfile.h"
#include "tests/support/folder_fixture.h"

namespace orvex::testing {

struct StoreRig {
    ScratchDirectory dir;
    FolderFixture fixture{dir.data()};
    DosFileSystem fs = DosFileSystem::from_setting(dir.data(), nullptr).value();
    RecordFiles records{fs};
};

}  // namespace orvex::testing
