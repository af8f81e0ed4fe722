// Pop-ups.
#pragma once
