// The Boost.Math error policy of this library: a domain error, pole or overflow sets errno and
// returns NaN or ±∞ instead of throwing, so that every function here throws nothing and the
// callers test the result.
#pragma once

#include <boost/math/policies/policy.hpp>

namespace statrix::distributions::detail {

using NoThrow = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::pole_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>,
    boost::math::policies::rounding_error<boost::math::policies::errno_on_error>>;

} // namespace statrix::distributions::detail
