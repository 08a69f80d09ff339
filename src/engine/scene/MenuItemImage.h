// An image button: normal, selected (pressed) and disabled pictures; its size is the normal
// picture's.
#pragma once

#include <string>

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
  public:
    // The selected and disabled names may be empty. nullptr (and a log line) when a named
    // picture is missing.
    static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Handler handler);
    static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     Handler handler) {
        return create(normal, selected, "", std::move(handler));
    }
    // From picture nodes made in code; the selected and disabled ones may be null.
    static Ref<MenuItemImage> create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                     Handler handler);
    MenuItemImage();
    const char* typeName() const override { return "MenuItemImage"; }

    // Fills the item's pictures from files; false when one is missing. For subclasses'
    // factories.
    bool initWithFiles(const std::string& normal, const std::string& selected,
                       const std::string& disabled, Handler handler);

    virtual void setNormalImage(Ref<Node> image);
    virtual void setSelectedImage(Ref<Node> image);
    virtual void setDisabledImage(Ref<Node> image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replaceImage(Ref<Node>& slot, Ref<Node> image);
    void updateImages();
    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
};

}  // namespace engine
