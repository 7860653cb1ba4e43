#pragma once

namespace tw {

/// A component beside a ScrollRect that moves its view a whole page at a time. The
/// view hands it the wheel's turns instead of moving its content, so a paged view
/// steps and settles as it does after a drag.
class ScrollPager {
public:
    virtual ~ScrollPager() = default;
    /// Steps `pages` onwards: positive towards the content's end (right, or down).
    virtual void StepPages(int pages) = 0;
};

}  // namespace tw
