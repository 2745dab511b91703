/*
 * Connects a state machine to a game object: it builds the machine from the controller reference,
 * forwards parameter calls to it, advances it in the frame step and turns the events that come
 * back into operation calls on the object's behaviours. Without a machine, parameter calls and
 * play warn once and do nothing or return defaults, while state queries quietly return empty or
 * zero.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

REALM_DESCRIBE(Animator) {
    type.field("controller", &Animator::controller).field("speed", &Animator::speed);
}

namespace {
// Returned by reference when there is no state to name, so it has to outlive the call.
const std::string kNoState;

Argument toArgument(const AnimationEventArgument& a) {
    if (const bool* b = std::get_if<bool>(&a))
        return Argument::ofBool(*b);
    if (const double* d = std::get_if<double>(&a)) {
        float f = static_cast<float>(*d);
        // Whole numbers become ints, so 3.0 arrives as int 3, while 2.5 goes as a float. The limit
        // keeps the cast within int's range; a whole number such as 3e9 is passed as a float.
        return std::floor(*d) == *d && std::fabs(*d) < 2e9 ? Argument::ofInt(static_cast<int>(*d))
                                                           : Argument::ofFloat(f);
    }
    return Argument::none();
}
}  // namespace

void Animator::setController(std::shared_ptr<const AnimationController> c) {
    controller.controller = std::move(c);
    controller.name = controller.controller ? controller.controller->name : std::string();
    machine_.reset();
    if (controller.controller)
        machine_.emplace(controller.controller);
}

void Animator::onCreated() {
    // A machine that setController already built is kept, with the parameters set on it since.
    if (controller.controller && !machine_)
        machine_.emplace(controller.controller);
}

void Animator::onEnabled() {
    // The first call only records that it happened, so parameters set before it survive. Later
    // calls replace the machine, which brings back default states and values.
    if (enabledBefore_ && controller.controller)
        machine_.emplace(controller.controller);
    enabledBefore_ = true;
}

AnimationStateMachine* Animator::machineFor(const char* call) {
    // as_const picks the const overload; without it this would call itself. Casting const away is
    // allowed because the Animator is not const here.
    return const_cast<AnimationStateMachine*>(std::as_const(*this).machineFor(call));
}

const AnimationStateMachine* Animator::machineFor(const char* call) const {
    if (machine_)
        return &*machine_;
    if (!warnedNoController_) {
        // One flag covers all calls, so only the first one made without a controller is named in
        // the log.
        warnedNoController_ = true;
        log::warning("The Animator on '" + object().path() + "' has no controller, so " + call +
                     " did nothing. Set its \"controller\" field to a file of content/animations.");
    }
    return nullptr;
}

void Animator::setBool(std::string_view n, bool v) {
    if (auto* m = machineFor("setBool"))
        m->setBool(n, v);
}
void Animator::setTrigger(std::string_view n) {
    if (auto* m = machineFor("setTrigger"))
        m->setTrigger(n);
}
void Animator::resetTrigger(std::string_view n) {
    if (auto* m = machineFor("resetTrigger"))
        m->resetTrigger(n);
}
void Animator::setFloat(std::string_view n, float v) {
    if (auto* m = machineFor("setFloat"))
        m->setFloat(n, v);
}
void Animator::setInt(std::string_view n, int v) {
    if (auto* m = machineFor("setInt"))
        m->setInt(n, v);
}
bool Animator::getBool(std::string_view n) const {
    const auto* m = machineFor("getBool");
    return m && m->getBool(n);
}
float Animator::getFloat(std::string_view n) const {
    const auto* m = machineFor("getFloat");
    return m ? m->getFloat(n) : 0.0f;
}
int Animator::getInt(std::string_view n) const {
    const auto* m = machineFor("getInt");
    return m ? m->getInt(n) : 0;
}
void Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (auto* m = machineFor("play"))
        m->play(state, layer, normalizedTime);
}

const std::string& Animator::currentState(int layer) const {
    return machine_ && layer < machine_->layerCount() ? machine_->currentState(layer) : kNoState;
}
float Animator::normalizedTime(int layer) const {
    return machine_ && layer < machine_->layerCount() ? machine_->normalizedTime(layer) : 0.0f;
}
bool Animator::inTransition(int layer) const {
    return machine_ && layer < machine_->layerCount() && machine_->inTransition(layer);
}
const std::string& Animator::nextState(int layer) const {
    return machine_ && layer < machine_->layerCount() ? machine_->nextState(layer) : kNoState;
}
float Animator::nextNormalizedTime(int layer) const {
    return machine_ && layer < machine_->layerCount() ? machine_->nextNormalizedTime(layer) : 0.0f;
}
float Animator::transitionProgress(int layer) const {
    return machine_ && layer < machine_->layerCount() ? machine_->transitionProgress(layer) : 0.0f;
}

void Animator::onFrame() {
    if (!machine_)
        return;
    // A negative speed counts as 0: states stand still, but advance can still take transitions
    // whose conditions hold.
    float dt = engine().clock().frameTime() * std::max(speed, 0.0f);
    // The whole step is worked out before the first delivery, so an operation that sets a
    // parameter affects the next advance, not the events of this one.
    for (const FiredAnimationEvent& e : machine_->advance(dt))
        deliver(e);
}

void Animator::deliver(const FiredAnimationEvent& event) {
    Argument argument = toArgument(event.argument);
    bool anyone = false;
    // By index: an operation may add components to this object.
    Object& self = object();
    // The size is read again each round, so a behaviour appended by an operation is asked too.
    for (size_t i = 0; i < self.components().size(); ++i) {
        Behaviour& b = *self.components()[i];
        if (!b.type().operation(event.operation))
            continue;
        anyone = true;
        callOperation(b, event.operation, argument);
    }
    // The name is inserted only when nobody answered, so a missing operation is logged once per
    // Animator, however often its marker is crossed.
    if (!anyone && missingOperations_.insert(event.operation).second) {
        log::error("Animation event '" + event.operation + "' of state '" + event.state +
                   "' in controller '" + controller.name + "': no behaviour on '" + self.path() +
                   "' has that operation. Add the operation to a behaviour of the object or fix "
                   "the event in " +
                   machine_->controller().source + ".");
    }
}

}  // namespace platform
