#pragma once
// Inside rf_physics only: conversions between our math types and Bullet's.
#include <LinearMath/btTransform.h>

#include "platform/base/math.h"

namespace rf::physics {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform to_bt(Vec3 position, Quat rotation) {
    return btTransform(to_bt(rotation.normalized()), to_bt(position));
}
inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat from_bt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace rf::physics
