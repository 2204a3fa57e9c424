#pragma once

namespace Quorvik9R::parameterTable
{

/** Display name shown to hosts and users ("Input gain"); nullptr for an unknown index. */
const char* displayName (int parameterIndex) noexcept;

/** State key: the attribute name in the saved state and the parameter ID hosts store ("Gain");
    nullptr for an unknown index. Never change one: saved projects refer to them. */
const char* stateKey (int parameterIndex) noexcept;

/** Default reported to hosts; 0 for an unknown index. The slopes report choice 0 (order 1),
    unlike their initial value, so a host's "reset to default" selects the gentlest slope. */
float reportedDefault (int parameterIndex) noexcept;

} // namespace Quorvik9R::parameterTable
