// The game record.
#pragma once
