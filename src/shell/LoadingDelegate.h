// A screen that waits for a number of loads: each finished load is counted on the delegate,
// and the delegate hears loadingFinished() once the last one is in.
#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"

class LoadingDelegate : public engine::LayerColor {
  public:
    LoadingDelegate();
    const char* typeName() const override { return "LoadingDelegate"; }

    // Queues the loads and sets how many to wait for.
    virtual void loading() = 0;
    virtual void loadingFinished() = 0;

    void setDelegate(LoadingDelegate* delegate) { m_pDelegate = delegate; }
    // One load has ended; `sender` is its picture, or none when the file did not load (it
    // still counts, so a broken file never holds the screen).
    void loadingCallBack(engine::Texture* sender);

    int loadsToWaitFor() const { return m_nNumberOfSprites; }
    int loadsFinished() const { return m_nNumberOfLoadedSprites; }

  protected:
    int m_nNumberOfSprites = 0;
    int m_nNumberOfLoadedSprites = 0;

  private:
    LoadingDelegate* m_pDelegate = nullptr;
};
