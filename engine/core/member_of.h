#pragma once

// The class and the type of a pointer to a data member: MemberOf<decltype(&Settings::Money)>
// has Owner Settings and Type int. The field tables name their owner this way.
namespace engine {

template <class>
struct MemberOf;
template <class Class, class Value>
struct MemberOf<Value Class::*> {
  using Owner = Class;
  using Type = Value;
};

}  // namespace engine
