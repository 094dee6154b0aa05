#include "folderops/folder_program.h"
#include "platform/host.h"

int main() {
    return orvex::run_on_host([](orvex::System& s) { orvex::folderops::run_folderops(s); });
}
