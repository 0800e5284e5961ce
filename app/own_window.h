#pragma once

#include <QQuickWindow>
#include <memory>

#include "presenter.h"

namespace sdkui {

// The module in a top-level window of its own, which the game shows and hides.
class OwnWindow final : public Presenter {
public:
    OwnWindow();

    [[nodiscard]] QQuickWindow* window() const override { return window_.get(); }
    [[nodiscard]] std::optional<double> drawnPixelRatio() const override { return std::nullopt; }
    bool show() override;
    bool hide() override;
    [[nodiscard]] GameFrame* gameFrame(std::string_view call) override;
    void prepareForPages() override {}
    void retire() override;

private:
    std::unique_ptr<QQuickWindow> window_;
};

}  // namespace sdkui
