// The stand-in first screen.
#include "shell/DemoScene.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/FileUtils.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace demo {

using namespace engine;

namespace {

// A plain white block of the given size; sprites tint it.
Ref<Texture> whiteTexture(int w, int h) {
    // The key carries the size, so blocks of equal size share one texture and differ only in the
    // tint of their sprites.
    const std::string key = "demo:white:" + std::to_string(w) + "x" + std::to_string(h);
    if (Ref<Texture> t = TextureCache::instance().getTextureForKey(key)) return t;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    Ref<Texture> t = Texture::createFromSurface(s, key);
    TextureCache::instance().addTexture(key, t);
    return t;
}

// "0123456789:" in one row of 32 x 48 cells, drawn from the TrueType font when the asset
// root has no digit atlas.
Ref<Texture> digitAtlas() {
    // A picture in the asset root wins. One that exists but cannot be loaded falls through to the
    // drawn digits.
    if (FileUtils::instance().isFileExist("demo_digits.png")) {
        if (Ref<Texture> t = TextureCache::instance().addImage("demo_digits.png")) return t;
    }
    // The cell size and the order of the glyphs must agree with the 32, 48 and '0' that init()
    // gives the label. The colon follows 9 in ASCII, so counting from '0' finds it in cell 10, the
    // last of eleven.
    const int cellW = 32, cellH = 48;
    const std::string glyphs = "0123456789:";
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, cellW * static_cast<int>(glyphs.size()),
                                                        cellH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));
    std::string path = Label::fontPathFor("Arial");
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), 40);
    // Without a font the loop does not run and the atlas stays transparent at its full size; a
    // glyph that cannot be rendered leaves just its own cell blank.
    for (size_t i = 0; font && i < glyphs.size(); ++i) {
        SDL_Surface* g = TTF_RenderGlyph_Blended(font, static_cast<Uint16>(glyphs[i]),
                                                 SDL_Color{255, 255, 255, 255});
        if (!g) continue;
        // Copies the glyph's pixels with their alpha as they are. Blending them onto transparent
        // black would darken the soft edges.
        SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
        // Centres the glyph in its cell: a 20 pixel wide "3" starts at 3 * 32 + (32 - 20) / 2 =
        // 102.
        SDL_Rect to{static_cast<int>(i) * cellW + (cellW - g->w) / 2, (cellH - g->h) / 2, g->w,
                    g->h};
        SDL_BlitSurface(g, nullptr, atlas, &to);
        SDL_FreeSurface(g);
    }
    if (font) TTF_CloseFont(font);
    return Texture::createFromSurface(atlas, "demo:digits");
}

Ref<Sprite> block(Color3B color, int w, int h) {
    Ref<Sprite> s = Sprite::createWithTexture(whiteTexture(w, h));
    s->setColor(color);
    return s;
}

}  // namespace

// init() runs once a Ref owns the layer, because it adds children and schedules the layer itself.
// On failure the caller gets null, which createDemoScene() checks for.
Ref<DemoLayer> DemoLayer::create() {
    Ref<DemoLayer> layer = makeRef<DemoLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

// The order numbers given to addChild() stack the screen: the background at -1 behind everything,
// the button at 2, the texts at 3 in front.
bool DemoLayer::init() {
    Size win = Director::instance().getWinSize();
    addChild(LayerColor::create(kBackground), -1);

    // Starts in the off colour to match panelOn_, which starts false.
    panel_ = LayerColor::create({kPanelOff.r, kPanelOff.g, kPanelOff.b, 255}, kPanel.size.width,
                                kPanel.size.height);
    panel_->setPosition(kPanel.origin);
    addChild(panel_);

    // A spinning square stays red at its centre whatever its angle; the others also fade.
    Ref<Sprite> spinner = block(kSpinner, 160, 160);
    spinner->setPosition(kSpinnerCentre);
    spinner->runAction(RepeatForever::create(RotateBy::create(3.0f, 360)));
    addChild(spinner);
    const Color3B others[] = {{60, 200, 240}, {250, 250, 250}, {250, 140, 30}};
    for (int i = 0; i < 3; ++i) {
        Ref<Sprite> s = block(others[i], 110, 110);
        // The integer divisions are intended: i = 0, 1, 2 gives (420, 820), (540, 990) and (420,
        // 990).
        s->setPosition(420 + 120.0f * static_cast<float>(i % 2),
                       820 + 170.0f * static_cast<float>(i / 2 + i % 2));
        // One round lasts two seconds: 1.2 to turn by 90 degrees while fading, then 0.8 to fade
        // back in. Four rounds make a full turn.
        s->runAction(RepeatForever::create(
            Sequence::create({Spawn::create({RotateBy::create(1.2f, 90), FadeTo::create(1.2f, 60)}),
                              EaseSineOut::create(FadeIn::create(0.8f))})));
        addChild(s);
    }

    auto button = MenuItemImage::create(
        block(kButton, 200, 90), block(colors::white, 200, 90), nullptr, [this](Node*) {
            panelOn_ = !panelOn_;
            panel_->setColor(panelOn_ ? kPanelOn : kPanelOff);
            // The scales are absolute, so pressing again during the pulse still ends at 1.0
            // instead of growing the panel.
            panel_->runAction(
                Sequence::create({ScaleTo::create(0.08f, 1.05f), ScaleTo::create(0.12f, 1.0f)}));
        });
    button->setPosition(kButtonCentre);
    addChild(Menu::create({button}), 2);

    counter_ = LabelAtlas::createWithTexture("0", digitAtlas(), 32, 48, '0');
    counter_->setAnchorPoint({0.5f, 0.5f});
    counter_->setPosition(win.width / 2, win.height - 140);
    addChild(counter_, 3);
    // The title is optional: if the label cannot be made, the demo goes on without it.
    if (Ref<Label> title = Label::create("Pipplefox engine demo", "Arial", 40)) {
        title->setPosition(win.width / 2, win.height - 60);
        addChild(title, 3);
    }
    schedule(&DemoLayer::tick, 0.1f);
    setKeypadEnabled(true);
    return true;
}

// count_ is in tenths of a second, so 123 shows as "12:3". It counts calls and ignores the elapsed
// time it is passed, so the display is only as exact as the 0.1 second schedule set in init().
void DemoLayer::tick(float) {
    ++count_;
    counter_->setString(std::to_string(count_ / 10) + ":" + std::to_string(count_ % 10));
}

// init() has to enable the keypad for this to be reached. It only logs, and the demo stays on
// screen.
void DemoLayer::keyBackClicked() {
    log("demo: [back] back key pressed");
}

// If the layer cannot be made, the scene is still returned, without it.
Ref<Scene> createDemoScene() {
    Ref<Scene> scene = Scene::create();
    if (Ref<DemoLayer> layer = DemoLayer::create()) scene->addChild(layer);
    return scene;
}

bool DemoApp::applicationDidFinishLaunching() {
    Director& director = Director::instance();
    // The design size must be set before the scene is made, because DemoLayer::init() reads the
    // window size to place the counter and the title.
    LaunchResolution launch = chooseLaunchResolution(director.getFrameSize(), {720, 1280});
    director.setDesignResolutionSize(launch.design.width, launch.design.height, launch.policy);
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(createDemoScene());
    return true;
}

// Paired with applicationWillEnterForeground(), which resumes what is paused here.
void DemoApp::applicationDidEnterBackground() {
    log("demo: [lifecycle] background");
    Director::instance().pause();
}

void DemoApp::applicationWillEnterForeground() {
    log("demo: [lifecycle] foreground");
    Director::instance().resume();
}

}  // namespace demo
