#pragma once
// Every event handler runs through this guard: a failure that ends the
// handler is shown in the default error box instead of leaving the program.

#include <exception>
#include <new>
#include <utility>

#include "platform/io_error.h"
#include "platform/ui_platform.h"

namespace tessivo {

template <typename Handler>
bool Guarded(UiPlatform& ui, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (const std::bad_alloc&) {
    ui.ErrorBox(IOErrorText(iocode::OutOfMemory));
  } catch (const std::exception& e) {
    ui.ErrorBox(e.what());
  }
  return false;
}

}  // namespace tessivo
