// A level controller.
#pragma once
