#pragma once
// A render target of its own for the Retained-Mode tests: a GL framebuffer with colour
// and depth, read back into 32-bit ARGB pixels (row 0 at the top).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dx/rm/render_target.h"

namespace rm_test {

class OffscreenTarget : public rm::RenderTarget {
  public:
    static std::shared_ptr<OffscreenTarget> Create(int width, int height);  // null without GL
    ~OffscreenTarget() override;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    unsigned BeginDraw() override;
    void EndDraw() override {}

    void ReadBack();  // fills Pixels()
    std::uint32_t Pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    bool SavePng(const std::string& path) const;

  private:
    OffscreenTarget() = default;
    int width_ = 0, height_ = 0;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace rm_test
