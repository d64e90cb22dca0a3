# The plug-in libraries as the program loads them.
