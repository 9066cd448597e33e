#pragma once
// Vertex sources turned down for a case (dx::gl::TurnDownVertexSourcesHolding), and what
// the renderers say of them on the standard error meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/dx/gl_context_gl.h"

namespace testsupport {

class TurnedDownPrograms {
  public:
    explicit TurnedDownPrograms(std::string text) : before_(dx::gl::VertexSourcesTurnedDown()) {
        dx::gl::TurnDownVertexSourcesHolding(std::move(text));
        ::testing::internal::CaptureStderr();
    }
    ~TurnedDownPrograms() {
        Said();
        dx::gl::TurnDownVertexSourcesHolding({});
    }
    TurnedDownPrograms(const TurnedDownPrograms&) = delete;
    TurnedDownPrograms& operator=(const TurnedDownPrograms&) = delete;

    // How many programs were turned down so far.
    int Tried() const { return dx::gl::VertexSourcesTurnedDown() - before_; }
    // The standard error so far (the capture ends at the first call) and the reports in it
    // of programs that do not build.
    const std::string& Said() {
        if (capturing_) {
            said_ = ::testing::internal::GetCapturedStderr();
            capturing_ = false;
        }
        return said_;
    }
    int Reports() {
        int n = 0;
        for (auto at = Said().find(kReport); at != std::string::npos;
             at = said_.find(kReport, at + 1))
            ++n;
        return n;
    }

  private:
    static constexpr const char* kReport = "does not build";
    int before_;
    bool capturing_ = true;
    std::string said_;
};

}  // namespace testsupport
