// What a lower layer needs from a higher one, found by the small interface the lower layer
// declares. The lower layer writes the interface beside its one user (the game scene's hint,
// the loading screen's promotion catalogue); the top of the game implements it and provides it
// here at start-up (shell/ScreenSetup.cpp, main.cpp); the user finds it here when it needs it,
// and plays on without it when none was provided (a test that builds only what it needs).
// Screens and dialogs are not services: they are asked for by name (ui/ScreenRegistry.h).
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace ui {

class Services {
  public:
    // `service` answers for `Interface` from now on, in place of any provided before; null
    // withdraws it.
    template <class Interface>
    void provide(std::shared_ptr<Interface> service) {
        if (service) {
            services_[typeid(Interface)] = std::move(service);
        } else {
            services_.erase(typeid(Interface));
        }
    }
    // The service provided for `Interface`; null when none was.
    template <class Interface>
    Interface* find() const {
        const auto found = services_.find(typeid(Interface));
        return found == services_.end() ? nullptr : static_cast<Interface*>(found->second.get());
    }

  private:
    // Each held as the interface it was provided for, so the cast back is exact.
    std::map<std::type_index, std::shared_ptr<void>> services_;
};

// The game's one table of services.
Services& services();

}  // namespace ui
