/*
 * Ties a component to its owning object, its reflected type and the current World. The sequence
 * and delayed-call methods keep no timing state here: they pass this component as owner to the
 * World's scheduler, so they need a World to exist. Operations are found by name through the
 * virtual type(), which lets a derived type supply its own table.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace eng {

const TypeInfo& Component::staticType() {
    // A function-local static is built on the first call, so other static initialisers can use it
    // whatever their order.
    static TypeInfo info(Name("Component"), nullptr, nullptr);
    return info;
}

const TypeInfo& Component::type() const {
    return staticType();
}

Transform& Component::transform() const {
    return object_->transform();
}

bool Component::compareTag(Name tag) const {
    return object_->compareTag(tag);
}

void Component::setEnabled(bool enabled) {
    // Setting the same value again stops here, so the World hears only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored before the World is told. On an unattached or inactive object only the
    // flag changes.
    if (object_ && object_->activeInHierarchy()) World::require().onComponentEnabledChanged(*this);
}

SequenceId Component::startSequence(Sequence sequence) {
    World& w = World::require();
    if (!object_ || !object_->activeInHierarchy()) {
        logWarning("a timed sequence cannot start on '", object_ ? object_->name() : "?",
                   "': its object is inactive");
        // The sequence is dropped, not kept for later activation, and the caller gets 0 instead of
        // an id.
        return 0;
    }
    return w.scheduler().start(*this, std::move(sequence), w.clock());
}

void Component::stopSequence(SequenceId id) {
    World::require().scheduler().stop(id);
}
void Component::stopAllSequences() {
    World::require().scheduler().stopAllOf(*this);
}

void Component::invoke(Name op, float delay) {
    invokeRepeating(op, delay, -1.f);
}

void Component::invokeRepeating(Name op, float delay, float period) {
    const OpAccess* access = type().findOp(op);
    // The name is resolved now rather than when the call is due, so an unknown one is logged at
    // once and nothing is scheduled.
    if (!access) {
        logError("delayed call: '", type().name().str(), "' has no operation '", op.str(), "'");
        return;
    }
    World& w = World::require();
    // The delay becomes an absolute time on the world clock: at time 12 with a delay of 0.5 the
    // call is due at 12.5.
    w.scheduler().invoke(*this, *access, w.clock().time() + delay, period);
}

void Component::cancelInvoke(Name op) {
    World::require().scheduler().cancel(*this, op);
}
void Component::cancelInvoke() {
    World::require().scheduler().cancelAll(*this);
}
bool Component::isInvoking(Name op) const {
    return World::require().scheduler().isInvoking(*this, op);
}

bool Component::call(Name op, const Value& arg) {
    const OpAccess* access = type().findOp(op);
    // Unlike invokeRepeating, an unknown operation is not logged; the caller learns of it only
    // from the false result.
    if (!access) return false;
    access->call(*this, arg);
    return true;
}

} // namespace eng
