#pragma once

// Resource identifiers of the option controls' pictures, skins and tips (the resource compiler reads this header
// too, so it holds nothing but #defines).
