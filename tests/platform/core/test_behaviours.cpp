/*
 * Holds the one journal that the test behaviours write to and describes Recorder and Quiet to the
 * platform under string names.
 */
#include "test_behaviours.h"

#include "platform/core/engine.h"

namespace core_test {

std::vector<std::string>& journal() {
    // Made on the first call and kept for the whole process, so entries carry over from test to
    // test until a caller clears them.
    static std::vector<std::string> list;
    return list;
}

platform::Routine Recorder::Waiter() {
    note("waiting");
    co_await platform::wait(1.0);
    // Runs only once the routine is resumed after the wait, so the frame number is the one of the
    // resumption.
    note("waited@" + std::to_string(engine().clock().frameCount()));
}

REALM_DESCRIBE(Recorder) {
    type.field("label", &Recorder::label)
        .field("coins", &Recorder::coins)
        .field("speed", &Recorder::speed)
        .field("flag", &Recorder::flag)
        .field("other", &Recorder::other)
        .field("partner", &Recorder::partner)
        .field("spawn", &Recorder::spawn)
        .field("onPress", &Recorder::onPress);
    type.operation("AddCoin", &Recorder::AddCoin)
        .operation("SetSpeed", &Recorder::SetSpeed)
        .operation("Toggle", &Recorder::Toggle)
        .operation("Ping", &Recorder::Ping)
        .operation("Press", &Recorder::Press);
    type.routine("Waiter", &Recorder::Waiter);
}

REALM_DESCRIBE(Quiet) {
    type.field("value", &Quiet::value);
}

}  // namespace core_test
