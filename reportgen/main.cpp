#include "folderstore/data_directory_check.h"
#include "platform/host.h"
#include "reportgen/report_program.h"

int main() {
    return orvex::run_on_host(
        [](orvex::System& s) { return orvex::reportgen::run_reportgen(s); },
        [](const orvex::DosFileSystem& files) { return orvex::folderstore::not_a_data_directory(files, "reportgen"); });
}
