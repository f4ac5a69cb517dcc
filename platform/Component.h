#pragma once

namespace tagcarry {

// Base of objects that may be given an owner at creation. Ownership of memory stays with
// whoever created the object, and nothing asks an object for its owner, so the owner is
// not kept.
class TComponent {
public:
  explicit TComponent(TComponent* /*AOwner*/ = nullptr) {}
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent() = default;
};

} // namespace tagcarry
