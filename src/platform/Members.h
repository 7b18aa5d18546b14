#pragma once
// Access to the members of engine and platform objects by name: what tweens, messages and
// attribute writes by name go through. Each class declares one static table of its named
// members, one line per member, built on its base class's table:
//
//   class Ball : public platform::MemberObject {
//   public:
//       double getX() const;
//       void setX(double x);
//       double alpha = 1;
//       platform::Value bounce(const platform::ValueList& args);
//
//       static const platform::MemberTable& members() {
//           static const platform::MemberTable table(MemberObject::members(), {
//               platform::property<&Ball::getX, &Ball::setX>("x"),
//               platform::field<&Ball::alpha>("alpha"),
//               platform::method<&Ball::bounce>("bounce"),
//           });
//           return table;
//       }
//       const platform::MemberTable& memberTable() const override { return members(); }
//   };
//
// A line is a `Member`: plain function pointers generated from the member pointers, so a
// caller that sets the same member often (a tween, every step) resolves the name once with
// `memberTable().find(name)` and keeps the `Member*`; a set through it is one indirect call,
// with no string work and no allocation.

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace platform {

class MemberObject;

// One named member of a class. Any of the three accessors may be absent (read-only
// properties have no `set`, methods have only `call`). The accessors may only be given
// objects of the class whose table holds the line, or of a subclass.
struct Member {
    std::string_view name;  // refers to a string literal
    Value (*get)(const MemberObject&) = nullptr;
    void (*set)(MemberObject&, const Value&) = nullptr;
    Value (*call)(MemberObject&, const ValueList&) = nullptr;
};

// The named members of one class, its base class's lines first. A line of the same name as
// a base line replaces it in place.
class MemberTable {
public:
    MemberTable() = default;
    MemberTable(std::initializer_list<Member> own);
    MemberTable(const MemberTable& base, std::initializer_list<Member> own);
    MemberTable(const MemberTable&) = delete;
    MemberTable& operator=(const MemberTable&) = delete;

    // The line of that name, or null.
    const Member* find(std::string_view name) const;
    // Every line in declaration order (base first).
    const std::vector<Member>& lines() const { return entries; }

private:
    void add(const Member& m);
    std::vector<Member> entries;
    std::unordered_map<std::string_view, size_t> index;
};

// An object whose members can be read, written and called by name.
// Virtual: a class may be both a member object and another kind of object (a resource).
class MemberObject : public virtual Object {
public:
    // The root table: no members. Subclasses build theirs on it.
    static const MemberTable& members();
    virtual const MemberTable& memberTable() const { return members(); }

    // True when the class has a readable or writable member (not a method) of that name.
    bool hasProperty(std::string_view name) const;
    bool hasMethod(std::string_view name) const;
    // The member's value; null when there is no readable member of that name.
    Value getProperty(std::string_view name) const;
    // Writes through the member's setter; false (and nothing changes) when there is no
    // writable member of that name.
    bool setProperty(std::string_view name, const Value& value);
    // Calls the method; null when there is no method of that name.
    Value callMethod(std::string_view name, const ValueList& args);

    // True for the platform's display objects (Sprite, Shape, Bitmap...): tweens of their
    // alpha show and hide them.
    virtual bool isDisplayObject() const { return false; }
};

namespace detail {

template <class P>
struct MemberClass;
template <class C, class M>
struct MemberClass<M C::*> {
    using type = C;
};

template <class P>
struct SetterArg;
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A) noexcept> {
    using type = std::remove_cvref_t<A>;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

// The object a value refers to as a T (a cast across bases where T is not an Object itself);
// null for null, another kind, or an object of another class.
template <class T>
T* objectAs(const Value& v) {
    return dynamic_cast<T*>(v.objectRef().get());
}

// A reference to an object that something else owns (a scene of the game model, an actor of
// the pool, a group of the scene): the value does not keep it alive. Display objects are
// referred to through their own shared ownership when they have one. Null for an object that
// is no Object.
template <class T>
Value objectValue(T* p) {
    if (!p) return Value();
    Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
        o = const_cast<std::remove_const_t<T>*>(p);
    } else {
        o = dynamic_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
        if (!o) return Value();
    }
    if constexpr (requires { p->weak_from_this(); }) {
        if (auto owner = p->weak_from_this().lock()) return Value(std::shared_ptr<Object>(owner, o));
    }
    return Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), o));
}

// A value converted to a member's type; a value of another kind gives the type's default.
template <class T>
T fromValue(const Value& v) {
    if constexpr (std::is_same_v<T, Value>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v.asBool();
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(v.asFloat());
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        // A float is truncated; one outside the int range keeps the member's type default.
        return static_cast<T>(v.asInt());
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return v.asString();  // a view into the value, which outlives the call it is passed to
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if constexpr (std::is_base_of_v<Object, E>) {
            return std::dynamic_pointer_cast<E>(v.objectRef());
        } else {
            return T(v.objectRef(), objectAs<E>(v));
        }
    } else if constexpr (std::is_pointer_v<T>) {
        return objectAs<std::remove_const_t<std::remove_pointer_t<T>>>(v);
    } else {
        static_assert(sizeof(T) == 0, "member type has no conversion from Value");
    }
}

template <class T>
Value toValue(const T& x) {
    if constexpr (std::is_same_v<T, Value>) {
        return x;
    } else if constexpr (std::is_same_v<T, bool>) {
        return Value(x);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(x));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return Value(static_cast<int>(x));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Value(x);
    } else if constexpr (IsSharedPtr<T>::value) {
        if constexpr (std::is_base_of_v<Object, typename T::element_type>) {
            return Value(std::static_pointer_cast<Object>(x));
        } else {
            return objectValue(x.get());
        }
    } else if constexpr (IsUniquePtr<T>::value || std::is_pointer_v<T>) {
        if constexpr (IsUniquePtr<T>::value) {
            return objectValue(x.get());
        } else {
            return objectValue(x);
        }
    } else {
        static_assert(sizeof(T) == 0, "member type has no conversion to Value");
    }
}

// An argument for a parameter of type P: converted as by fromValue, and for a reference to an
// object, that object, which must be given.
template <class P>
decltype(auto) argument(const Value& v) {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_lvalue_reference_v<P> && std::is_class_v<T> && !std::is_same_v<T, Value> &&
                  !std::is_same_v<T, std::string> && !std::is_same_v<T, std::string_view>) {
        T* o = objectAs<T>(v);
        if (!o) throw std::invalid_argument("an object argument is " + (v.isNull() ? "null" : v.toString()));
        return static_cast<P>(*o);
    } else {
        return fromValue<T>(v);
    }
}

template <auto Get>
Value getThunk(const MemberObject& o) {
    using C = typename MemberClass<decltype(Get)>::type;
    const C& obj = static_cast<const C&>(o);
    using R = std::remove_cvref_t<decltype(std::invoke(Get, obj))>;
    return toValue<R>(std::invoke(Get, obj));
}

template <auto Set>
void setThunk(MemberObject& o, const Value& v) {
    using C = typename MemberClass<decltype(Set)>::type;
    C& obj = static_cast<C&>(o);
    if constexpr (std::is_member_function_pointer_v<decltype(Set)>) {
        (obj.*Set)(fromValue<typename SetterArg<decltype(Set)>::type>(v));
    } else {
        using F = std::remove_cvref_t<decltype(obj.*Set)>;
        obj.*Set = fromValue<F>(v);
    }
}

template <auto M>
Value callThunk(MemberObject& o, const ValueList& args) {
    using C = typename MemberClass<decltype(M)>::type;
    C& obj = static_cast<C&>(o);
    if constexpr (std::is_void_v<decltype((obj.*M)(args))>) {
        (obj.*M)(args);
        return Value();
    } else {
        return (obj.*M)(args);
    }
}

template <class P>
struct Signature;
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};

template <auto M, size_t... I>
Value callConverted(MemberObject& o, const ValueList& args, std::index_sequence<I...>) {
    using S = Signature<decltype(M)>;
    auto& obj = static_cast<typename S::Class&>(o);
    static const Value none;
    [[maybe_unused]] auto at = [&](size_t i) -> const Value& { return i < args.size() ? args[i] : none; };
    if constexpr (std::is_void_v<typename S::Result>) {
        (obj.*M)(argument<std::tuple_element_t<I, typename S::Args>>(at(I))...);
        return Value();
    } else {
        return toValue<std::remove_cvref_t<typename S::Result>>(
            (obj.*M)(argument<std::tuple_element_t<I, typename S::Args>>(at(I))...));
    }
}

template <auto M>
Value convertingCallThunk(MemberObject& o, const ValueList& args) {
    using Args = typename Signature<decltype(M)>::Args;
    return callConverted<M>(o, args, std::make_index_sequence<std::tuple_size_v<Args>>{});
}

}  // namespace detail

// A member read through Get (a const member function or a data member) and, when Set is
// given, written through Set (a member function taking one argument, or a data member).
template <auto Get, auto Set = nullptr>
Member property(std::string_view name) {
    Member m{name, &detail::getThunk<Get>};
    if constexpr (!std::is_null_pointer_v<decltype(Set)>) m.set = &detail::setThunk<Set>;
    return m;
}

// A data member read and written directly.
template <auto F>
Member field(std::string_view name) {
    return property<F, F>(name);
}

// A method taking the argument list: Value (C::*)(const ValueList&), or returning void.
template <auto M>
Member method(std::string_view name) {
    Member m{name};
    m.call = &detail::callThunk<M>;
    return m;
}

// An ordinary member function called by name: each argument is converted to its parameter's
// type, and a missing one gives that type's default (not a declared default argument); an
// object passed by reference must be given (std::invalid_argument otherwise). The result is
// converted back, null for void; an object comes back as a reference to it.
template <auto M>
Member operation(std::string_view name) {
    Member m{name};
    m.call = &detail::convertingCallThunk<M>;
    return m;
}

}  // namespace platform
