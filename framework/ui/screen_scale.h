#pragma once
// The screen size in pixels when first asked, and how much taller than the 720 x 1280 reference
// the screen is at the reference width.
namespace Framework {

class ScreenScale {
public:
    static ScreenScale& Instance();

    float curScreenWidth = 0;
    float curScreenHeight = 0;
    // 1 when height / width is at most 1280 / 720; otherwise round(720 / width * height) / 1280.
    float scale = 1;

    static float ScaleFor(float width, float height);

private:
    ScreenScale();
};

}  // namespace Framework
