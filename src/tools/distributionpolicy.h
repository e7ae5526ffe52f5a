// The Boost.Math error policy of the tests' distributions: an argument outside a distribution's
// domain, or a result beyond the double range, gives NaN or infinity (which the callers check)
// instead of an exception.
#pragma once

#include <boost/math/policies/policy.hpp>

namespace statrix::tools {

using QuietPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>,
    boost::math::policies::pole_error<boost::math::policies::errno_on_error>>;

} // namespace statrix::tools
