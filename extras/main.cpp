#include "extras/extras_program.h"
#include "platform/host.h"

int main() {
    return orvex::run_on_host([](orvex::System& s) { orvex::extras::run_extras(s); });
}
