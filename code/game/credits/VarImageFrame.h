#pragma once

class aImage;

namespace UC {

// One picture of a slide show.
struct VarImageFrame {
    aImage* image = nullptr;
    float timeShown = 0.f;
    float showDuration = 0.f;
    float alpha = 0.f;
    int state = 0; // 0 hidden, 1 fading in, 2 shown, 3 fading out
};

} // namespace UC
