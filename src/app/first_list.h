#pragma once
// The first list of a large collection, taken over behind the window: the
// window opens with the collection's first sig, read ahead of the rest, while
// the preload goes on reading the file; once it has, the list is taken over
// on the window's thread and the commands of the Sigs menu come back.

#include <QObject>
#include <memory>
#include <string>

#include "core/main_view.h"
#include "core/sig_preload.h"
#include "dialogs/app_context.h"

namespace tessivo {

class FirstListBehind : public QObject {
 public:
  // Shows the first sig ahead of the list and waits for preload, whose load
  // is of the file state.Sigs is bound to; the main window owns the object.
  FirstListBehind(AppContext& app, std::unique_ptr<SigPreload> preload);
  ~FirstListBehind() override;

 private:
  // On the window's thread once the load has ended.
  void Arrive();

  AppContext& app_;
  std::string path_;
  MainView before_;
  bool waiting_ = true;
  std::unique_ptr<SigPreload> preload_;  // last: its thread tells this object
};

}  // namespace tessivo
