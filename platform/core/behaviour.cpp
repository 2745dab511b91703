/*
 * Carries out a behaviour's requests by passing them to the engine: enabling runs hooks, while
 * routines and timers go to its scheduler, with this behaviour as their owner. Named routines and
 * operations are looked up in the type's description first, and an unknown name is logged. Apart
 * from setEnabled, these methods reach the engine through object_, so the behaviour must be
 * attached before they are called.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (object_)
        object_->noteTreeActivity();
    // The flag is already stored, but the hook runs now only for an attached, live and active
    // behaviour that has not been removed.
    if (!object_ || !object_->live_ || removed_ || !object_->activeInHierarchy())
        return;
    if (enabled) {
        engine().enableHook(*this);
    } else {
        engine().disableHook(*this);
    }
}

void Behaviour::startRoutine(Routine routine, std::string name) {
    if (removed_)
        return;
    engine().scheduler().start(*this, std::move(routine), std::move(name));
}

bool Behaviour::startRoutine(std::string_view name) {
    const RoutineInfo* info = type().routine(name);
    if (!info) {
        log::error(type().name + " on '" + object_->path() + "' has no routine '" +
                   std::string(name) + "'");
        return false;
    }
    // The description's start function builds the routine for this instance; the name goes along
    // so that stopRoutines can find it.
    startRoutine(info->start(*this), std::string(name));
    return true;
}

void Behaviour::stopRoutines(std::string_view name) {
    engine().scheduler().stop(*this, name);
}
void Behaviour::stopAllRoutines() {
    engine().scheduler().stopAll(*this);
}
int Behaviour::runningRoutines() const {
    return engine().scheduler().runningCount(*this);
}

void Behaviour::repeat(std::string_view operation, double delay, double period) {
    const OperationInfo* op = type().operation(operation);
    if (!op) {
        log::error(type().name + " on '" + object_->path() + "' has no operation '" +
                   std::string(operation) +
                   "' to call repeatedly (it has: " + type().operationNames() + ")");
        return;
    }
    // A timer has no value to pass, so an operation that takes an argument is refused here instead
    // of when the timer fires.
    if (op->argument != ArgumentKind::None) {
        log::error(type().name + "." + op->name + " takes an argument, so a timer cannot call it");
        return;
    }
    if (removed_)
        return;
    engine().scheduler().addTimer(*this, *op, delay, period);
}

void Behaviour::callLater(std::string_view operation, double delay) {
    // A period of 0 marks a single call, so both kinds of timer share the checks in repeat.
    repeat(operation, delay, 0);
}

void Behaviour::cancelTimers() {
    engine().scheduler().cancelTimers(*this);
}
void Behaviour::cancelTimers(std::string_view operation) {
    engine().scheduler().cancelTimers(*this, operation);
}
bool Behaviour::hasTimer(std::string_view operation) const {
    return engine().scheduler().hasTimer(*this, operation);
}

}  // namespace platform
