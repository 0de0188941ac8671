// Helpers the typing window's files share.
#pragma once

#include <QString>
#include <QVariantList>
#include <cstdint>

#include "platform/data/ado.h"
#include "platform/text/text.h"

namespace vl::typing {

class C_MainTaza;

// A statement on a connection; nothing runs (and nothing fails) without a connection or a statement.
inline vl::data::Status runStatement(const vl::data::ConnectionPtr& c, const QString& sql,
                                     const QVariantList& params, vl::data::RecordsetPtr* rs = nullptr) {
  if (!c || sql.isEmpty()) return vl::data::Status{};
  return c->execute(sql, params, rs);
}

// The client's clock as the typing records write it.
inline QString clientTime() { return vl::text::generalDateTime(vl::text::clientNow()); }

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
