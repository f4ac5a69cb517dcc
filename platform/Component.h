#pragma once

namespace tagcarry {

// Base of objects that may be given an owner at creation. The owner is only remembered:
// ownership of memory stays with whoever created the object.
class TComponent {
public:
  explicit TComponent(TComponent* AOwner = nullptr) : Owner(AOwner) {}
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent() = default;

  TComponent* GetOwner() const { return Owner; }

private:
  TComponent* Owner;
};

} // namespace tagcarry
