#pragma once

#include "platform/scene/Signal.h"

namespace sunbed {

/// A change or touch event of a UI element.
template <class... Args>
using UiEvent = Signal<Args...>;

}  // namespace sunbed
