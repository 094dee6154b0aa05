#include "folderops/folder_program.h"
#include "folderstore/data_directory_check.h"
#include "platform/host.h"

int main() {
    return orvex::run_on_host(
        [](orvex::System& s) { return orvex::folderops::run_folderops(s); },
        [](const orvex::DosFileSystem& files) { return orvex::folderstore::not_a_data_directory(files, "folderops"); });
}
