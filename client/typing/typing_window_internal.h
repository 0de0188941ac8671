// Helpers the typing window's files share.
#pragma once

#include <cstdint>

namespace vl::typing {

class C_MainTaza;

// Lets queued timers and paints run, but holds back keys and clicks: a key typed while a line is
// being accepted reaches the box after the box has moved and been emptied.
void yieldNoInput();
// Nearest whole number of points, a half to the even neighbour.
int64_t roundHalfEvenPoints(double v);
// Keeps paste out of the typing box: no context menu, no drops, no middle-button paste.
void guardTypingBox(C_MainTaza* w);
// Lets the box hold back what is typed while a line is being accepted (attached after the composer).
void holdTypingInput(C_MainTaza* w);

}  // namespace vl::typing
