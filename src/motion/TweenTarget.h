#pragma once
// What a tween moves, compared by identity: an object with a member table, a record built at
// run time (written field by field), or a function (the target of a method tween). An object
// given by pointer is not owned: its owner keeps it alive while it has tweens, or stops them
// first (Actuate::stop, then Actuate::unloadForTarget). Objects, records and functions given
// as values are shared and stay alive as long as a tween holds the target.

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/Members.h"
#include "platform/Value.h"

namespace zentrel::motion {

class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(platform::MemberObject* object) : object_(object), id_(object) {}
    TweenTarget(platform::MemberObject& object) : TweenTarget(&object) {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<platform::Object, T>>>
    TweenTarget(const std::shared_ptr<T>& object)
        : TweenTarget(platform::Value(std::static_pointer_cast<platform::Object>(object))) {}
    // An object (kept alive), a record or map (field path), or a function; null gives none.
    TweenTarget(const platform::Value& value);

    explicit operator bool() const { return id_ != nullptr; }
    // The identity under which the target's tweens are filed.
    const void* id() const { return id_; }
    bool operator==(const TweenTarget& other) const { return id_ == other.id_; }

    // The object behind the target, when it is one with a member table.
    platform::MemberObject* object() const { return object_; }
    // The target as given when it was a value (records, functions, shared objects).
    const platform::Value& value() const { return value_; }
    bool isRecord() const { return record_ != nullptr; }
    // True only for a record that holds the name as a field.
    bool hasField(std::string_view name) const { return record_ && record_->has(name); }

    // The member's value, null when absent.
    platform::Value get(std::string_view name) const;
    // Writes a record field (adding it when missing) or the object's member; an object
    // without a writable member of that name is left unchanged.
    void set(std::string_view name, const platform::Value& v) const;
    // Writes through a member resolved once by resolve(); falls back to set() for records.
    void set(const platform::Member* member, std::string_view name, const platform::Value& v) const;
    // The writable member of that name of the target's object, or null.
    const platform::Member* resolve(std::string_view name) const;

private:
    platform::MemberObject* object_ = nullptr;
    platform::ValueMap* record_ = nullptr;
    const void* id_ = nullptr;
    platform::Value value_;
};

}  // namespace zentrel::motion
