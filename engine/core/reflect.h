/*
 * Builds the runtime description of each component class from the macro at the end of its
 * declaration. The macro's staticType() runs buildTypeInfo on first use, which obtains the
 * parent's description, creates the TypeInfo and hands a TypeBuilder to the class's engDescribe.
 * The field and operation lists expanded there add one adapter per member, and these adapters turn
 * a Component& plus JSON, a float channel or a Value into typed access. A static AutoRegister
 * member triggers all this during static initialization, before other code has to mention the
 * class.
 */
#pragma once
// The one-line declaration that makes a class a component the engine can create by name,
// configure from scene files and call by operation name:
//
//   class Door : public eng::Component {
//   public:
//       float openAngle = 90.f;
//       void Open();
//       void Lock(bool locked);
//       ENG_COMPONENT(Door, eng::Component, ENG_FIELDS(openAngle), ENG_OPS(Open, Lock))
//   };
//
// Fields and operations keep their own names. An operation takes no parameter or one
// (bool, int, float, string, vec2, vec3 or an object handle); one that returns a Sequence is
// started as a timed sequence when called by name. Abstract bases use ENG_ABSTRACT_COMPONENT.

#include "engine/core/field_codec.h"
#include "engine/core/type_info.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace eng {

namespace detail {

// Adapts one data member to the FieldAccess interface. The casts to Owner are unchecked, so the
// component passed in must be an Owner or derive from it.
template <class Owner, class M>
class FieldAccessImpl final : public FieldAccess {
public:
    FieldAccessImpl(Name name, M Owner::*member)
        : FieldAccess(name, FieldCodec<M>::typeName()), member_(member) {}
    bool read(Component& target, const Json& value, ReadContext& ctx) const override {
        return FieldCodec<M>::read(value, static_cast<Owner&>(target).*member_, ctx);
    }
    void write(const Component& source, Json& out, WriteContext& ctx) const override {
        FieldCodec<M>::write(static_cast<const Owner&>(source).*member_, out, ctx);
    }
    // The value is assigned first and remapped afterwards, so the codec's remap works on the
    // target's copy and the source stays as it was.
    void copy(const Component& source, Component& target, const CloneMap& map) const override {
        M& dst = static_cast<Owner&>(target).*member_;
        dst = static_cast<const Owner&>(source).*member_;
        FieldCodec<M>::remap(dst, map);
    }

    bool writeChannel(Component& target, int channel, float value) const override {
        return channelOf(static_cast<Owner&>(target).*member_, channel, &value, nullptr);
    }
    // The const_cast only lets both directions share channelOf; with a null input pointer the
    // field is not written.
    bool readChannel(const Component& source, int channel, float& value) const override {
        return channelOf(const_cast<M&>(static_cast<const Owner&>(source).*member_), channel, nullptr, &value);
    }

private:
    // Reads or writes one float of a field: a non-null `in` is stored, a non-null `out` receives
    // the value. It returns false, touching nothing, for a channel out of range or a field type
    // without channels, such as a string.
    static bool channelOf(M& field, int channel, const float* in, float* out) {
        float* slot = nullptr;
        if constexpr (std::is_same_v<M, float>) {
            if (channel != 0) return false;
            slot = &field;
        } else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, bool>) {
            if (channel != 0) return false;
            // Whole-number fields can't expose a float address, so they convert here. Rounding is
            // to nearest with halves away from zero: 2.5 becomes 3, -2.5 becomes -3, and a bool
            // turns true from 0.5 upward.
            if (in) field = static_cast<M>(std::lround(*in));
            if (out) *out = static_cast<float>(field);
            return true;
        } else if constexpr (std::is_same_v<M, glm::vec2> || std::is_same_v<M, glm::vec3> ||
                             std::is_same_v<M, glm::vec4>) {
            if (channel < 0 || channel >= M::length()) return false;
            slot = &field[channel];
        } else if constexpr (std::is_same_v<M, Color>) {
            if (channel < 0 || channel > 3) return false;
            // Indexing from r relies on Color keeping its four floats next to each other, starting
            // with r; changing that layout changes what the channels reach.
            slot = &(&field.r)[channel];
        } else {
            return false;
        }
        if (in) *slot = *in;
        if (out) *out = *slot;
        return true;
    }

    M Owner::*member_;
};

// Returns the parameter's value type, so an operation taking `const std::string&` binds to a
// value that lives for the whole call.
template <class A>
std::remove_cvref_t<A> convertArg(const Value& v) {
    using D = std::remove_cvref_t<A>;
    // The branches compare the type with const and reference stripped, so `const std::string&`
    // takes the string branch. The final static_assert depends on D and therefore fires only when
    // an operation with an unsupported parameter type is registered.
    if constexpr (std::is_same_v<D, bool>)
        return v.asBool();
    else if constexpr (std::is_same_v<D, int>)
        return v.asInt();
    else if constexpr (std::is_same_v<D, float>)
        return v.asFloat();
    else if constexpr (std::is_same_v<D, double>)
        return static_cast<double>(v.asFloat());
    else if constexpr (std::is_same_v<D, std::string>)
        return v.asString();
    else if constexpr (std::is_same_v<D, glm::vec2>)
        return v.asVec2();
    else if constexpr (std::is_same_v<D, glm::vec3>)
        return v.asVec3();
    else if constexpr (std::is_same_v<D, ObjectHandle>)
        return v.asObject();
    else if constexpr (std::is_same_v<D, SceneObject*>)
        return v.asObject().get();
    else if constexpr (std::is_same_v<D, Value>)
        return v;
    else
        static_assert(sizeof(D) == 0, "unsupported operation parameter type");
}

// Hands a returned Sequence to the component to be started; any other result is discarded.
template <class R>
void finishCall(Component& target, R&& result) {
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, Sequence>) target.startSequence(std::move(result));
}

// Left undefined on purpose of selection: only the two specializations below exist, so registering
// a const method or one with two parameters fails to compile.
template <class Owner, class Fn>
class OpAccessImpl;

// C is separate from Owner because a pointer to an inherited method has the base class in its
// type. The 0 or 1 given to OpAccess is the number of parameters.
template <class Owner, class R, class C>
class OpAccessImpl<Owner, R (C::*)()> final : public OpAccess {
public:
    OpAccessImpl(Name name, R (C::*fn)()) : OpAccess(name, 0), fn_(fn) {}
    void call(Component& target, const Value&) const override {
        Owner& o = static_cast<Owner&>(target);
        if constexpr (std::is_void_v<R>)
            (o.*fn_)();
        else
            finishCall(target, (o.*fn_)());
    }

private:
    R (C::*fn_)();
};

template <class Owner, class R, class C, class A>
class OpAccessImpl<Owner, R (C::*)(A)> final : public OpAccess {
public:
    OpAccessImpl(Name name, R (C::*fn)(A)) : OpAccess(name, 1), fn_(fn) {}
    void call(Component& target, const Value& arg) const override {
        // The converted argument is a temporary that lives until the end of the full call
        // expression, so a reference parameter is valid during the call but must not be kept
        // afterwards.
        Owner& o = static_cast<Owner&>(target);
        if constexpr (std::is_void_v<R>)
            (o.*fn_)(convertArg<A>(arg));
        else
            finishCall(target, (o.*fn_)(convertArg<A>(arg)));
    }

private:
    R (C::*fn_)(A);
};

} // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    void field(const char* name, M C::*member) {
        // For an inherited member, &EngSelf::f has the type of the declaring base, so C may be a
        // base of T. The cast then turns it into a pointer to a member of T, which is what the
        // adapter stores.
        static_assert(std::is_base_of_v<C, T>);
        info_.addField(
            std::make_unique<detail::FieldAccessImpl<T, M>>(Name(name), static_cast<M T::*>(member)));
    }
    template <class Fn>
    void op(const char* name, Fn fn) {
        info_.addOp(std::make_unique<detail::OpAccessImpl<T, Fn>>(Name(name), fn));
    }

private:
    TypeInfo& info_;
};

namespace detail {
// Needs a default constructor on T. The object comes from a plain new, so ownership passes to
// whoever calls the factory.
template <class T>
Component* createComponent() {
    return new T();
}

struct PhaseFlags {
    bool update, lateUpdate, fixedUpdate;
};

// Meant to run once per T, which the static reference inside staticType() ensures. A second call
// would reuse the same TypeInfo but add its fields and operations again.
template <class T>
TypeInfo& buildTypeInfo(const char* name, PhaseFlags phases) {
    using Base = typename T::EngBaseType;
    // Asking the base first makes the whole chain of parents exist before this type, whatever
    // order the static initializers run in.
    const TypeInfo& parent = Base::staticType();
    TypeInfo::Factory factory = nullptr;
    // This must be `if constexpr`, since `new T()` does not compile for a class with pure
    // virtuals. The flag also withholds the factory from a class that could be built but is
    // declared abstract.
    if constexpr (!std::is_abstract_v<T> && !T::kEngAbstract) factory = &createComponent<T>;
    static TypeInfo info(Name(name), &parent, factory);
    info.hasUpdate = phases.update;
    info.hasLateUpdate = phases.lateUpdate;
    info.hasFixedUpdate = phases.fixedUpdate;
    TypeBuilder<T> builder(info);
    T::engDescribe(builder);
    return info;
}

template <class T>
struct AutoRegister {
    AutoRegister() { (void)T::staticType(); }
};
} // namespace detail

} // namespace eng

// clang-format off
#define ENG_PARENS ()
// A macro can't expand itself within one scan, so these levels force rescans. Four levels of four
// give 4 * 4 * 4 * 4 = 256 innermost passes, which limits the list length to a few hundred
// entries.
#define ENG_EXPAND(...) ENG_EXPAND4(ENG_EXPAND4(ENG_EXPAND4(ENG_EXPAND4(__VA_ARGS__))))
#define ENG_EXPAND4(...) ENG_EXPAND3(ENG_EXPAND3(ENG_EXPAND3(ENG_EXPAND3(__VA_ARGS__))))
#define ENG_EXPAND3(...) ENG_EXPAND2(ENG_EXPAND2(ENG_EXPAND2(ENG_EXPAND2(__VA_ARGS__))))
#define ENG_EXPAND2(...) ENG_EXPAND1(ENG_EXPAND1(ENG_EXPAND1(ENG_EXPAND1(__VA_ARGS__))))
#define ENG_EXPAND1(...) __VA_ARGS__
#define ENG_FOR_EACH(macro, ...) __VA_OPT__(ENG_EXPAND(ENG_FOR_EACH_HELPER(macro, __VA_ARGS__)))
// Handles one argument, then leaves ENG_FOR_EACH_AGAIN apart from its parentheses. Only the next
// rescan joins them and yields the helper again, and __VA_OPT__ ends the chain when no arguments
// remain.
#define ENG_FOR_EACH_HELPER(macro, a1, ...)                                                                  \
    macro(a1) __VA_OPT__(ENG_FOR_EACH_AGAIN ENG_PARENS(macro, __VA_ARGS__))
#define ENG_FOR_EACH_AGAIN() ENG_FOR_EACH_HELPER

// The trailing comma links to the next entry and the closing 0 takes the last one: ENG_FIELDS(a,
// b) becomes (engBuilder.field("a", &EngSelf::a), engBuilder.field("b", &EngSelf::b), 0), and an
// empty list is just (0).
#define ENG_FIELD_ENTRY(f) engBuilder.field(#f, &EngSelf::f),
#define ENG_OP_ENTRY(f) engBuilder.op(#f, &EngSelf::f),
// Each list is one comma expression, so fields and operations can follow each other.
#define ENG_FIELDS(...) (ENG_FOR_EACH(ENG_FIELD_ENTRY, __VA_ARGS__) 0)
#define ENG_OPS(...) (ENG_FOR_EACH(ENG_OP_ENTRY, __VA_ARGS__) 0)

// The phase test works because &Type::Update keeps the class that declares it: without an override
// its type is void (Component::*)(), while an override in Type or an intermediate base names that
// class instead. An overloaded Update would make the expression ambiguous. The expansion ends in
// `public:`, so members declared after the macro are public.
#define ENG_COMPONENT_IMPL(Type, Base, Abstract, ...)                                                        \
public:                                                                                                      \
    using EngSelf = Type;                                                                                    \
    using EngBaseType = Base;                                                                                \
    static constexpr bool kEngAbstract = Abstract;                                                           \
    static const ::eng::TypeInfo& staticType() {                                                             \
        /* A type joins a per-frame phase only when it, or a base below Component,  */                       \
        /* overrides that callback. Checked here, where private overrides are visible. */                    \
        static ::eng::TypeInfo& info = ::eng::detail::buildTypeInfo<Type>(                                   \
            #Type, {!std::is_same_v<decltype(&Type::Update), void (::eng::Component::*)()>,                  \
                    !std::is_same_v<decltype(&Type::LateUpdate), void (::eng::Component::*)()>,              \
                    !std::is_same_v<decltype(&Type::FixedUpdate), void (::eng::Component::*)()>});           \
        return info;                                                                                         \
    }                                                                                                        \
    const ::eng::TypeInfo& type() const override {                                                           \
        return staticType();                                                                                 \
    }                                                                                                        \
    static void engDescribe([[maybe_unused]] ::eng::TypeBuilder<Type>& engBuilder) {                         \
        __VA_OPT__((void)(__VA_ARGS__);)                                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    static inline const ::eng::detail::AutoRegister<Type> engAutoRegister_{};                                \
                                                                                                             \
public:

#define ENG_COMPONENT(Type, Base, ...) ENG_COMPONENT_IMPL(Type, Base, false, __VA_ARGS__)
#define ENG_ABSTRACT_COMPONENT(Type, Base, ...) ENG_COMPONENT_IMPL(Type, Base, true, __VA_ARGS__)
// clang-format on
