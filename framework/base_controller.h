#pragma once
// The base of every feature controller: a lazily created singleton. Controllers started at
// start-up run their Init once from there; the others start when their feature first needs them.
#include "framework/singleton.h"

namespace Framework {

template <class T>
class BaseController : public Singleton<T> {};

}  // namespace Framework
