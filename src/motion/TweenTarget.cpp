/*
 * Sorts a value into an object, a record or a function, then reads and writes members by name
 * through whichever pointer that left set. A function, or an object without a member table, has an
 * identity only: reads give null and writes do nothing.
 */
#include "motion/TweenTarget.h"

namespace zentrel::motion {

using platform::Value;

TweenTarget::TweenTarget(const Value& value) : value_(value) {
    if (auto o = value.objectRef()) {
        object_ = dynamic_cast<platform::MemberObject*>(o.get());
        id_ = o.get();
    } else if (auto m = value.mapRef()) {
        record_ = m.get();
        id_ = record_;
    } else if (const platform::Function* f = value.functionRef()) {
        id_ = f;
    }
}

Value TweenTarget::get(std::string_view name) const {
    if (record_) return record_->get(name);
    if (object_) return object_->getProperty(name);
    return Value();
}

void TweenTarget::set(std::string_view name, const Value& v) const {
    if (record_) {
        if (Value* field = record_->find(name))
            *field = v;
        else
            record_->set(std::string(name), v);
    } else if (object_) {
        object_->setProperty(name, v);
    }
}

void TweenTarget::set(const platform::Member* member, std::string_view name, const Value& v) const {
    if (member && object_)
        member->set(*object_, v);
    else if (record_)
        set(name, v);
}

const platform::Member* TweenTarget::resolve(std::string_view name) const {
    if (!object_) return nullptr;
    const platform::Member* m = object_->memberTable().find(name);
    // A member without a setter counts as unresolved; the set() that takes a member then writes
    // nothing to an object.
    return m && m->set ? m : nullptr;
}

}  // namespace zentrel::motion
