// Counting the loads of a loading screen.
#include "shell/LoadingDelegate.h"

#include "engine/scene/Director.h"

LoadingDelegate::LoadingDelegate() {
    // The engine's default colour layer: the whole window, transparent.
    setOpacity(0);
    setContentSize(engine::Director::instance().getWinSize());
}

void LoadingDelegate::loadingCallBack(engine::Texture*) {
    if (!m_pDelegate) return;
    ++m_pDelegate->m_nNumberOfLoadedSprites;
    if (m_pDelegate->m_nNumberOfLoadedSprites >= m_pDelegate->m_nNumberOfSprites) {
        m_pDelegate->loadingFinished();
    }
}
