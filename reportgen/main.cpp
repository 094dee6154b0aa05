#include "platform/host.h"
#include "reportgen/report_program.h"

int main() {
    return orvex::run_on_host([](orvex::System& s) { orvex::reportgen::run_reportgen(s); });
}
