// The level editor's screen: the level shown on the board's own grid and scale with the game's
// bubble pictures, a palette of every kind, the pack's levels in a list, buttons for every
// action and keys for all of them (the help lines at the bottom name them). A press on the grid
// paints with the palette's kind and a drag goes on painting, one undo step for the whole
// stroke; the mouse's right button erases. The back key leaves the editor (the game ends, as
// the editor is a run of its own), asking first whether to save what is not saved.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/EditorSession.h"
#include "engine/media/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace editor {

class EditorLayer : public engine::Layer {
  public:
    // Tags a script or a test reaches the parts by.
    static constexpr int kLayerTag = 600;
    static constexpr int kBoardTag = 601;
    static constexpr int kFirstSwatchTag = 610;  // + the kind's place in kPaintKinds
    static constexpr int kFirstButtonTag = 640;  // + the button's place in buttons()
    static constexpr int kFirstListTag = 670;    // + the entry's place in the list shown
    static constexpr int kQuestionTag = 690;     // the unsaved-changes question
    static constexpr int kQuestionSaveTag = 691;
    static constexpr int kQuestionDiscardTag = 692;
    static constexpr int kQuestionCancelTag = 693;

    // The screen over the editing session; none when no session was started.
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<EditorLayer> create();
    EditorLayer() = default;
    const char* typeName() const override { return "EditorLayer"; }

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;
    bool takesSecondaryTouches() const override { return true; }
    bool onKey(const engine::KeyEvent& event) override;
    void keyBackClicked() override;

    // What the status line says now.
    const std::string& status() const { return m_status; }
    bool asking() const { return m_pQuestion != nullptr; }

  private:
    struct Button {
        const char* label;
        std::function<void(EditorLayer&)> act;
    };
    static const std::vector<Button>& buttons();

    bool init();
    void update(float dt) override;
    EditorSession& session() const { return *editorSession(); }

    // [SECTION] what the actions do
    void edited(bool changed, const std::string& refused);
    void paintAtCursor(int kind);
    void pickKind(int kind);
    void toggleLiquid();
    bool save();
    void tryLevel();
    void checkLevel();
    void leave();
    void ask();
    void answer(int tag);

    // [SECTION] input
    bool editKey(const engine::KeyEvent& event);
    bool ctrlKey(const engine::KeyEvent& event);
    bool paintUnder(engine::Vec2 point);
    bool pressAt(engine::Vec2 point);

    // [SECTION] drawing
    void addStatics();
    void showAll();
    void showBoard();
    void showPalette();
    void showList();
    void showTexts();
    void say(const std::string& words);
    engine::Ref<engine::Label> text(float size, engine::Vec2 at, float anchorX);

    engine::Ref<engine::Node> m_pBoard;
    engine::Ref<engine::Node> m_pPalette;
    engine::Ref<engine::Node> m_pList;
    engine::Ref<engine::Node> m_pQuestion;
    engine::Ref<engine::Label> m_pTitle;
    engine::Ref<engine::Label> m_pStatus;
    engine::Ref<engine::Label> m_pProblems;
    engine::Ref<engine::Label> m_pCheck;
    std::string m_status;
    int m_firstRow = 0;  // the level's row shown at the top of the grid
    bool m_stroke = false;
    bool m_erasing = false;
    RowCol m_lastPainted{-1, -1};
    std::vector<int> m_listLevels;  // the level (from 0) of each entry of the list shown
};

}  // namespace editor
