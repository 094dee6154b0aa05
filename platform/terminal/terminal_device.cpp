#include "platform/terminal/terminal_device.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/keys/key_reader.h"
#include "platform/terminal/pc_speaker.h"
#include "platform/terminal/renderer.h"
#include "platform/terminal/terminal_profile.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/tty_byte_source.h"
#include "platform/terminal/tty_modes.h"

namespace orvex {
namespace {

namespace signals = terminal_signals;

// Attributes reset, cursor below the screen and shown, autowrap on: what a crash or a suspend
// can send without knowing the terminal's size.
constexpr std::string_view basic_restore = "\x1b[0m\x1b[25;1H\r\n\x1b[?25h\x1b[?7h";
// Asks for the kitty keyboard flags and the modifyOtherKeys level, then whether REP repeats an
// ASCII character and a line-drawing one (where the cursor lands after "x" and one repeat,
// then after "─" and one repeat), then the device attributes, which every terminal answers:
// once that answer is in, the others have come or never will. Only the cells of the test
// (up to four) are blanked again, not the whole row: the programs start on the screen they
// were given, and the rest of the cursor's row is part of it.
constexpr std::string_view queries_utf8 = "\x1b[?u\x1b[?4m\rx\x1b[b\x1b[6n\xe2\x94\x80\x1b[b\x1b[6n\r    \x1b[c";
constexpr std::string_view queries_ascii = "\x1b[?u\x1b[?4m\rx\x1b[b\x1b[6n\r  \x1b[c";
// A terminal that has sent no answer at all this long after the queries answers nothing: the
// programs go on with the safe defaults (no keyboard protocol, no REP). One that has begun to
// answer is given longer for the rest, up to the device attributes.
constexpr int query_timeout_ms = 100;
constexpr int answering_timeout_ms = 1000;
// Answers that come after the wait (a slow link) are still answers, not keys: cursor reports
// are taken as such until the device attributes come back, or this long after the queries.
constexpr auto late_answers_limit = std::chrono::seconds(2);

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t w = ::write(fd, bytes.data(), bytes.size());
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(w));
    }
    return true;
}

}  // namespace

struct TerminalDevice::State {
    State(int tty, const termios& cooked_modes, TerminalProfile terminal)
        : fd(tty),
          cooked(cooked_modes),
          raw(raw_modes(cooked_modes)),
          profile(terminal),
          renderer(terminal),
          source(tty, signals::wake_fd()),
          reader(source, esc_delay_from(std::getenv("ORVEX_ESCDELAY"))) {}

    int fd;
    termios cooked, raw;
    TerminalProfile profile;
    Renderer renderer;
    TtyByteSource source;
    KeyReader reader;
    std::string protocol_on, protocol_off;  // kitty keyboard or modifyOtherKeys, where there
    bool ended = false;                     // the terminal is gone
    // Set while the answers to the queries may still come in after the start-up wait.
    std::optional<std::chrono::steady_clock::time_point> late_answers_until;

    void send(std::string_view bytes) {
        if (!bytes.empty() && !write_all(fd, bytes)) ended = true;
    }
    void read_size() {
        winsize ws{};
        if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) renderer.resize(ws.ws_row, ws.ws_col);
    }
    // Resize and resume repaint everything; `now` paints at once rather than at the next frame.
    void take_signals(bool now) {
        signals::drain_wakes();
        bool repaint = false;
        if (signals::take(signals::Pending::Resized)) {
            read_size();
            repaint = true;
        }
        if (signals::take(signals::Pending::Resumed)) {
            read_size();
            renderer.invalidate();
            repaint = true;
        }
        if (repaint && now)
            send(renderer.repaint());
        else if (repaint)
            renderer.invalidate();  // the frame being sent is then a full one
    }
    void end_late_answers() {
        if (!late_answers_until) return;
        if (!reader.decoder().replies().device_attributes && std::chrono::steady_clock::now() < *late_answers_until)
            return;
        reader.expect_cursor_reports(false);
        late_answers_until.reset();
    }
    void probe_terminal() {
        reader.expect_cursor_reports(true);
        send(profile.glyphs == GlyphSet::Utf8 ? queries_utf8 : queries_ascii);
        using clock = std::chrono::steady_clock;
        const auto sent = clock::now();
        const auto answering = [&] {
            const TerminalReplies& r = reader.decoder().replies();
            return !r.cursor_columns.empty() || r.kitty_flags || r.modify_other_keys;
        };
        while (!reader.decoder().replies().device_attributes) {
            const int limit = answering() ? answering_timeout_ms : query_timeout_ms;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                sent + std::chrono::milliseconds(limit) - clock::now());
            if (left.count() <= 0) break;
            const ReadResult r = reader.pump(static_cast<int>(left.count()));
            if (r == ReadResult::Ended) break;
            if (r == ReadResult::Woken) signals::drain_wakes();  // the flags stay for the key loop
        }
        if (reader.decoder().replies().device_attributes)
            reader.expect_cursor_reports(false);
        else
            late_answers_until = sent + late_answers_limit;
        const TerminalReplies& r = reader.decoder().replies();
        if (!r.cursor_columns.empty()) {
            const auto& cols = r.cursor_columns;
            const bool ascii = cols[0] == 3;
            const bool any = cols.size() >= 2 && cols[1] == cols[0] + 2;
            renderer.set_repeat(ascii && any ? Repeat::Any : ascii ? Repeat::Ascii : Repeat::None);
        }
        if (r.kitty_flags) {
            protocol_on = "\x1b[>1u";  // disambiguate: Esc and Alt-keys as CSI u, no Esc delay
            protocol_off = "\x1b[<u";
        } else if (r.modify_other_keys) {
            protocol_on = "\x1b[>4;2m";
            protocol_off = "\x1b[>4;" + std::to_string(*r.modify_other_keys) + "m";
            // Alt-keys no longer start with Esc: a lone Esc byte is the Esc key at once.
            reader.set_esc_delay(std::chrono::milliseconds(0));
        }
        send(protocol_on);
    }
};

TerminalDevice::TerminalDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

Result<std::unique_ptr<TerminalDevice>> TerminalDevice::open() {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno == ENXIO || errno == ENOENT || errno == ENODEV ? DosError::DeviceUnavailable
                                                                         : DosError::DeviceIoError);
    termios cooked{};
    if (tcgetattr(fd, &cooked) != 0) {
        ::close(fd);
        return fail(DosError::DeviceUnavailable);
    }
    const termios raw = raw_modes(cooked);
    if (!signals::install(fd, cooked, raw, basic_restore, "")) {
        ::close(fd);
        return fail(DosError::DeviceUnavailable);  // one terminal device per process
    }
    auto state = std::make_unique<State>(fd, cooked, profile_for(current_terminal_environment()));
    if (!set_modes(fd, raw)) {
        signals::uninstall();
        ::close(fd);
        return fail(DosError::DeviceIoError);
    }
    state->read_size();
    state->probe_terminal();
    signals::set_bytes(std::string(basic_restore) + state->protocol_off, state->protocol_on);
    return std::unique_ptr<TerminalDevice>(new TerminalDevice(std::move(state)));
}

TerminalDevice::~TerminalDevice() {
    State& s = *state_;
    s.send(s.renderer.leave() + s.protocol_off);
    set_modes(s.fd, s.cooked);
    signals::uninstall();
    ::close(s.fd);
}

void TerminalDevice::present(Screen& screen) {
    state_->take_signals(false);
    state_->send(state_->renderer.frame(screen));
}

std::optional<Key> TerminalDevice::next_key(KeyWait wait) {
    State& s = *state_;
    while (!s.ended && !signals::termination_requested()) {
        s.take_signals(true);
        s.end_late_answers();
        const KeyReader::Event ev = s.reader.next(wait);
        switch (ev.kind) {
        case KeyReader::Event::Kind::Key: return ev.key;
        case KeyReader::Event::Kind::NoKey: return std::nullopt;
        case KeyReader::Event::Kind::Woken: continue;
        case KeyReader::Event::Kind::Ended: s.ended = true; break;
        }
    }
    return std::nullopt;
}

void TerminalDevice::beep() { state_->send("\a"); }

void TerminalDevice::tone(int frequency_hz, double ticks) {
    const bool real = start_console_tone(state_->fd, frequency_hz);
    if (!real) beep();
    sleep_for(tone_duration(ticks), [] { return signals::termination_requested(); });
    if (real) stop_console_tone(state_->fd);
}

void TerminalDevice::pause(std::chrono::milliseconds duration) {
    sleep_for(duration, [] { return signals::termination_requested(); });
}

void TerminalDevice::release_for_child() {
    State& s = *state_;
    s.send(s.renderer.hand_over() + s.protocol_off);
    set_modes(s.fd, s.cooked);
    signals::set_child_running(true);
}

void TerminalDevice::reclaim_after_child(Screen& screen) {
    State& s = *state_;
    signals::set_child_running(false);
    set_modes(s.fd, s.raw);
    s.send(s.protocol_on);
    // Keys typed while the child ran (or left unread by it) are not meant for us.
    tcflush(s.fd, TCIFLUSH);
    s.reader.discard();
    signals::drain_wakes();
    (void)signals::take(signals::Pending::Resized);
    (void)signals::take(signals::Pending::Resumed);
    s.read_size();
    s.renderer.invalidate();
    present(screen);
}

bool TerminalDevice::termination_requested() const { return signals::termination_requested(); }

}  // namespace orvex
