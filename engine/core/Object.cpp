/*
 * Gives each object its own anchor, cleared on destruction so handles read empty.
 */
#include "engine/core/Object.h"

namespace tw {

Object::Object() : m_anchor(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { m_anchor->target = nullptr; }

}  // namespace tw
