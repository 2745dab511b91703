/*
 * Connects a control to an operation that is found by name on a target object. Reading has two
 * stages: keys and argument are parsed at once, while the target path is resolved in a deferred
 * step, when the objects it may name have been built. invoke searches again with findReceiver, the
 * same lookup the deferred check uses, so both follow one rule for choosing the behaviour. Writing
 * puts out the path and names, not the resolved reference.
 */
#include "platform/core/control_binding.h"

#include "platform/core/behaviour.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace platform {

// An empty component accepts a behaviour of any type, and the first match in component order wins.
// If two behaviours both have AddCoin and no component is named, the earlier one is called.
static Behaviour* findReceiver(const Object& target, const std::string& component,
                               const std::string& operation) {
    for (const auto& b : target.components()) {
        if (!component.empty() && b->type().name != component)
            continue;
        if (b->type().operation(operation))
            return b.get();
    }
    return nullptr;
}

Behaviour* ControlBinding::receiver() const {
    Object* o = target.get();
    return o ? findReceiver(*o, component, operation) : nullptr;
}

// The receiver is looked up on each call, so behaviours attached or removed since loading are
// taken into account. Once one is found, the result is whatever callOperation reports.
bool ControlBinding::invoke() const {
    Object* o = target.get();
    if (!o) {
        log::error("a control calls " + operation + " on '" + targetPath +
                   "', which has been removed; nothing was called");
        return false;
    }
    Behaviour* b = findReceiver(*o, component, operation);
    if (!b) {
        log::error("a control calls " + operation + " on '" + targetPath +
                   "', which has no behaviour with that operation");
        return false;
    }
    return callOperation(*b, operation, argument);
}

void invokeAll(const std::vector<ControlBinding>& bindings) {
    // A handler may change the list (a panel rebinding itself), so call a copy.
    std::vector<ControlBinding> copy = bindings;
    // Results are ignored: a binding that fails logs its error and the ones after it still run.
    for (const auto& binding : copy)
        binding.invoke();
}

void FieldCodec<ControlBinding>::read(const nlohmann::json& v, ControlBinding& out,
                                      LoadContext& c) {
    // Without a usable target and operation nothing is stored, and no deferred step is queued.
    if (!v.is_object() || !v.contains("target") || !v.contains("operation") ||
        !v["target"].is_string() || !v["operation"].is_string()) {
        c.error(
            "expected a control binding {\"target\": \"path\", \"operation\": \"Name\", "
            "\"argument\": value}, got " +
            describeJson(v));
        return;
    }
    // A misspelt key is reported but reading goes on, so one check can show several mistakes.
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() != "target" && it.key() != "operation" && it.key() != "argument" &&
            it.key() != "component") {
            c.error("a control binding has no '" + it.key() +
                    "' (it has target, operation, argument, component)");
        }
    }
    out.targetPath = v["target"].get<std::string>();
    out.operation = v["operation"].get<std::string>();
    out.component.clear();
    if (v.contains("component")) {
        if (v["component"].is_string())
            out.component = v["component"].get<std::string>();
        else
            c.error("the control's \"component\" must be a type name in quotes, got " +
                    describeJson(v["component"]));
    }
    // Reset first, so reading into a used binding does not keep its old argument. A null argument
    // also ends up as none.
    out.argument = Argument::none();
    if (v.contains("argument")) {
        const auto& a = v["argument"];
        if (a.is_boolean()) {
            out.argument = Argument::ofBool(a.get<bool>());
        } else if (a.is_number_integer()) {
            // Integers must be tested before is_number, which is true for them as well: 100
            // becomes an Int and 100.0 a Float.
            if (std::optional<int> i = jsonInt(a))
                out.argument = Argument::ofInt(*i);
            else
                c.error("the argument " + a.dump() + " does not fit in 32 bits");
        } else if (a.is_number()) {
            if (std::optional<float> f = jsonFloat(a))
                out.argument = Argument::ofFloat(*f);
            else
                c.error("the argument " + a.dump() + " is too large for a float");
        } else if (!a.is_null()) {
            c.error("the argument must be an integer, a float or a flag, got " + describeJson(a));
        }
    }
    // The step holds a reference to out, not a copy, so the binding must stay at the same address
    // until the deferred steps have run. A vector of bindings that grows in between would break
    // that.
    c.defer([&out](LoadContext& ctx) {
        Object* o = ctx.resolvePath(out.targetPath);
        if (!o) {
            ctx.error("the control's target '" + out.targetPath + "' does not exist");
            return;
        }
        out.target = o->ref();
        Behaviour* b = findReceiver(*o, out.component, out.operation);
        if (!b) {
            // The message lists each behaviour with its operations, so the author of the content
            // can see which names would have worked.
            std::string have;
            for (const auto& comp : o->components()) {
                have += (have.empty() ? "" : "; ") + comp->type().name + ": " +
                        comp->type().operationNames();
            }
            ctx.error("no behaviour on '" + out.targetPath + "' has the operation '" +
                      out.operation + "' (" + (have.empty() ? "it has no behaviours" : have) + ")");
            return;
        }
        const OperationInfo* op = b->type().operation(out.operation);
        // Checked while loading, so a wrong kind of argument is a content error instead of a
        // surprise when the control is used.
        if (!out.argument.fits(op->argument)) {
            ctx.error(b->type().name + "." + op->name + " takes " + argumentKindName(op->argument) +
                      ", not " + out.argument.describe());
        }
    });
}

nlohmann::json FieldCodec<ControlBinding>::write(const ControlBinding& v) {
    nlohmann::json out = {{"target", v.targetPath}, {"operation", v.operation}};
    if (!v.component.empty())
        out["component"] = v.component;
    // No argument means no key, which read turns back into none.
    switch (v.argument.kind) {
        case ArgumentKind::Int:
            out["argument"] = v.argument.intValue;
            break;
        case ArgumentKind::Float:
            out["argument"] = v.argument.floatValue;
            break;
        case ArgumentKind::Bool:
            out["argument"] = v.argument.boolValue;
            break;
        case ArgumentKind::None:
            break;
    }
    return out;
}

}  // namespace platform
