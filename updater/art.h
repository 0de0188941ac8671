// The updater's pictures from the program folder's "art/" (rendered from our SVG sources); a
// missing file gives a plain banner of the same size.
#pragma once

#include <QIcon>
#include <QPixmap>

#include "common/art.h"

namespace vl::updater {

QPixmap bannerPicture();  // 690 x 110

}  // namespace vl::updater
